// Textured two-dimensional geometry: the texel tinted by the interpolated vertex colour.
#version 120

uniform sampler2D u_diffuseMap;

varying vec4 v_color;
varying vec2 v_texCoords;

void main()
{
    gl_FragColor = texture2D(u_diffuseMap, v_texCoords) * v_color;
}
